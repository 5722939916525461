/*
 * Drives a CAD program through automation calls made by numeric dispatch id; the ids that differ
 * between the two supported programs come from one table, chosen when the link is constructed.
 * Connect has to come first: it attaches the application and document collection drivers that
 * PrintDrawing and Close work through. PrintDrawing attaches the remaining drivers to one drawing,
 * adds four temporary texts around it, plots it and deletes the texts again. The default printer
 * entry read at construction is restored after the plot and once more at destruction.
 */
#include "cad/CadLink.h"

#include "run/BatchData.h"
#include "run/PrintToFile.h"
#include "PublishServices.h"

#include "afxdisp.h"
#include "win32/Registry.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const char* const kCadProductKey = "Software\\Tessary Planmoor Plus";
const char* const kCadOemFlagValue = "OEM Flag";

// The dispatch ids one program answers.
struct CCadLink::Ids {
    const char* lookupProgId;   // in the running object table
    const char* startProgId;    // to start the program
    DISPID count;
    DISPID close;               // of the collection: every document
    DISPID open;
    DISPID entities;
    DISPID pageSetup;
    DISPID settingA;
    DISPID settingB;
    DISPID settingC;
    DISPID paperSize;
    DISPID addText;
    DISPID deleteText;
    double textScale;           // text height per unit of scale
};

namespace {

constexpr DISPID kShown = 1;
constexpr DISPID kDocumentCollection = 0x20;
constexpr DISPID kEndProgram = 0x19;
constexpr DISPID kItem = 0;
constexpr DISPID kDocumentName = 0x22;
constexpr DISPID kCloseDocument = 0x3a;        // Planmoor only
constexpr DISPID kCurrentDocument = 5;         // Planmoor only
constexpr DISPID kFoundDocument = 0x39;        // Planmoor only
constexpr DISPID kSetVariable = 0x34;
constexpr DISPID kReadVariable = 0x33;
constexpr DISPID kPlotObject = 0x17;
constexpr DISPID kFinishDocument = 0x2f;
constexpr DISPID kRefresh = 0x18;
constexpr DISPID kPlotToDevice = 0x60020009;

// The first two elements of an array of doubles.
void XY(const VARIANT& value, double& x, double& y)
{
    x = y = 0;
    // The program may hand back a reference to another variant; one such level is followed.
    const VARIANT& v = value.vt == (VT_BYREF | VT_VARIANT) ? *value.pvarVal : value;
    // At least two doubles are required and a third, the z value, is ignored. Anything else
    // throws, so no text is placed from a value that is not a point.
    if (v.vt != (VT_ARRAY | VT_R8) || !v.parray || v.parray->rgsabound[0].cElements < 2)
        AfxThrowOleException(DISP_E_TYPEMISMATCH);
    const auto* items = static_cast<const double*>(v.parray->pvData);
    x = items[0];
    y = items[1];
}

// The point a text is added at: an array of three doubles.
COleVariant PointAt(double x, double y)
{
    const double items[3] = {x, y, 0};
    COleVariant point;
    if (FAILED(InitVariantFromDoubleArray(items, 3, &point)))
        AfxThrowOleException(E_OUTOFMEMORY);
    return point;
}

}  // namespace

const CCadLink::Ids& CCadLink::ProgramIds() const
{
    // The values are positional and must keep the order of the struct's fields. A dispatch id has
    // meaning only on its own kind of object, so a number may recur: in the Planmoor row
    // 0x60020001 is the count of the collection, the adding of a text to the container and the
    // deleting of a text.
    static const Ids acad = {"AutoCAD.Application.15", "AutoCAD.Application", 0x60020002, 0x60020006, 0x60020005,
                             1, 0x3e, 0xd, 0xa, 0x10, 0x1c, 0x624, 0x404, 0.15};
    static const Ids planmoor = {"PlanmoorApp.PlanmoorApp", "PlanmoorApp.PlanmoorApp", 0x60020001, 0x60020005,
                                 0x60020004, 0x46, 0x47, 2, 3, 4, 5, 0x60020001, 0x60020001, 2.5};
    return m_bPlanmoor ? planmoor : acad;
}

BOOL CCadLink::PlanmoorChosen()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kCadProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    const LONG read = RegQueryValueEx(key, kCadOemFlagValue, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    // The type and size are tested as well as the result, so a string value "1" does not count as
    // the flag and leaves AutoCAD chosen.
    return read == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value && value != 0;
}

// The flag is read once here, so a later change in the registry does not switch the ids of a link
// that already exists.
CCadLink::CCadLink() : m_bPlanmoor(PlanmoorChosen() ? 1 : 0)
{
    m_pApp = std::make_unique<COleDispatchDriver>();
    m_pDocuments = std::make_unique<COleDispatchDriver>();
    m_pDocument = std::make_unique<COleDispatchDriver>();
    m_pPlot = std::make_unique<COleDispatchDriver>();
    m_pPageSetup = std::make_unique<COleDispatchDriver>();
    m_pEntities = std::make_unique<COleDispatchDriver>();
    for (auto& text : m_pTexts)
        text = std::make_unique<COleDispatchDriver>();
    // Whatever is the default at this moment is what RestoreDefaultPrinter goes back to, for as
    // long as the link lives.
    m_strSavedPrinter = GetDefaultPrinter();
}

CCadLink::~CCadLink()
{
    // The drivers go from the texts outwards to the application, so the application's interface is
    // released last. Nothing here tells a started program to end; that takes a call of Close
    // before.
    for (auto& text : m_pTexts)
        text.reset();
    m_pEntities.reset();
    m_pPageSetup.reset();
    m_pPlot.reset();
    m_pDocument.reset();
    m_pDocuments.reset();
    m_pApp.reset();
    RestoreDefaultPrinter();
}

void CCadLink::RestoreDefaultPrinter()
{
    if (GetDefaultPrinter().CompareNoCase(m_strSavedPrinter) != 0)
        SetDefaultPrinterEntry(m_strSavedPrinter);
}

void CCadLink::Connect()
{
    const Ids& ids = ProgramIds();
    CLSID clsid = GUID_NULL;
    IUnknown* pRunning = nullptr;
    LPDISPATCH pDispatch = nullptr;
    // The class id is looked up first because the running object table is searched by it. A
    // failure at any of these steps leaves pDispatch null and leads to starting the program
    // instead.
    if (SUCCEEDED(CLSIDFromProgID(ids.lookupProgId, &clsid)) && SUCCEEDED(GetActiveObject(clsid, nullptr, &pRunning)) &&
        pRunning) {
        if (FAILED(pRunning->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDispatch))))
            pDispatch = nullptr;
        // The query above took a reference of its own, so this one is given back whether or not
        // the query succeeded.
        pRunning->Release();
    }
    if (pDispatch) {
        m_pApp->AttachDispatch(pDispatch);
        m_bStarted = 0;
        m_bAttached = 1;
    } else {
        // Both flags are cleared before the attempt, so a failed start leaves IsConnected false
        // and the method returns without touching the program.
        m_bStarted = m_bAttached = 0;
        if (m_pApp->CreateDispatch(ids.startProgId))
            m_bStarted = 1;
    }
    if (!IsConnected())
        return;
    // The program is hidden while the link works; Close shows it again when it was attached to.
    m_pApp->SetProperty(kShown, VT_BOOL, FALSE);
    LPDISPATCH pDocuments = nullptr;
    m_pApp->GetProperty(kDocumentCollection, VT_DISPATCH, &pDocuments);
    m_pDocuments->AttachDispatch(pDocuments);
}

void CCadLink::Close()
{
    if (!IsConnected())
        return;
    const Ids& ids = ProgramIds();
    // The objects inside the drawing are let go before the drawing is closed or the program is
    // told to end.
    m_pDocument->ReleaseDispatch();
    m_pPlot->ReleaseDispatch();
    m_pEntities->ReleaseDispatch();
    if (m_bAttached) {
        if (m_bPlanmoor && m_pDocuments->m_lpDispatch) {
            // The document driver was released above; FindDrawing attaches it again to the match,
            // and the close call below relies on that.
            if (FindDrawing(m_strDrawing) >= 0)
                m_pDocument->InvokeHelper(kCloseDocument, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BOOL VTS_BSTR,
                                          FALSE, "");
            m_pDocument->ReleaseDispatch();
        }
        m_pApp->SetProperty(kShown, VT_BOOL, TRUE);
    } else if (m_bStarted) {
        if (m_pDocuments->m_lpDispatch)
            m_pDocuments->InvokeHelper(ids.close, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
        m_pApp->InvokeHelper(kEndProgram, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    }
    m_pDocuments->ReleaseDispatch();
    m_pApp->ReleaseDispatch();
    // With both flags cleared a second Close returns at once, and Connect may be called again.
    m_bStarted = m_bAttached = 0;
}

BOOL CCadLink::IsFileFree(LPCTSTR lpszPath)
{
    // Opened for reading and writing without sharing: an exclusive lock that another
    // process's lock refuses.
    const int fd = ::open(lpszPath ? lpszPath : "", O_RDWR | O_CLOEXEC);
    // With no descriptor there is nothing to lock, which is how a null path or a missing file
    // comes to count as free.
    if (fd < 0)
        return TRUE;
    // The lock is tried without waiting. Only a refusal because of another holder counts as held,
    // and errno is read before the close below can change it. Closing the descriptor also drops a
    // lock gained here.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held ? FALSE : TRUE;
}

long CCadLink::FindDrawing(LPCTSTR lpszPath)
{
    const Ids& ids = ProgramIds();
    long count = 0;
    m_pDocuments->GetProperty(ids.count, VT_I4, &count);
    for (long i = 0; i < count; ++i) {
        COleVariant index(i);
        LPDISPATCH pItem = nullptr;
        m_pDocuments->InvokeHelper(kItem, DISPATCH_METHOD, VT_DISPATCH, &pItem, VTS_VARIANT,
                                   static_cast<const VARIANT*>(&index));
        // Attaching releases the document of the previous round. After the loop the driver
        // therefore holds the match, else the last document, else, with an empty collection,
        // whatever it held before.
        m_pDocument->AttachDispatch(pItem);
        CString name;
        m_pDocument->GetProperty(kDocumentName, VT_BSTR, &name);
        // Letter case is ignored, and the path must match the whole document name.
        if (name.CompareNoCase(lpszPath) == 0)
            return i;
    }
    return -1;
}

void CCadLink::Refresh() { m_pApp->InvokeHelper(kRefresh, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE); }

void CCadLink::ReadCorner(LPCTSTR lpszVariable, double& x, double& y)
{
    COleVariant value;
    // Reads through the document driver, so the drawing to be measured must be attached there
    // first.
    m_pDocument->InvokeHelper(kReadVariable, DISPATCH_METHOD, VT_VARIANT, &value, VTS_BSTR, lpszVariable);
    XY(value, x, y);
}

void CCadLink::AddText(COleDispatchDriver& text, const CString& value, double x, double y, double height)
{
    COleVariant point = PointAt(x, y);
    LPDISPATCH pText = nullptr;
    m_pEntities->InvokeHelper(ProgramIds().addText, DISPATCH_METHOD, VT_DISPATCH, &pText,
                              VTS_BSTR VTS_VARIANT VTS_R8, static_cast<LPCTSTR>(value),
                              static_cast<const VARIANT*>(&point), height);
    // The driver takes over the reference. A text it already held would be released but stay in
    // the drawing, so DeleteText has to run before a driver is used again.
    text.AttachDispatch(pText);
    Refresh();
}

void CCadLink::DeleteText(COleDispatchDriver& text)
{
    // An empty driver is skipped, so the final loop of PrintDrawing may call this for all four
    // texts.
    if (text.m_lpDispatch)
        text.InvokeHelper(ProgramIds().deleteText, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    text.ReleaseDispatch();
}

int CCadLink::PrintDrawing(LPCTSTR lpszPath, LPCTSTR lpszPrinter)
{
    m_strDrawing = lpszPath;
    // Cleared ahead of the early returns, so GetPlotted does not report the plot of an earlier
    // drawing.
    m_bPlotted = FALSE;
    if (!IsConnected())
        return 1;
    const Ids& ids = ProgramIds();
    const bool found = FindDrawing(lpszPath) >= 0;
    if (found && m_bPlanmoor)
        m_pDocument->InvokeHelper(kFoundDocument, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    // A drawing open in the program may be held by the program itself, so the file is tested only
    // when the drawing was not found there.
    if (!found && !IsFileFree(lpszPath)) {
        m_pDocument->ReleaseDispatch();
        return 0;
    }
    if (m_pDocument->m_lpDispatch) {
        COleVariant off(static_cast<short>(0));
        // PROXYNOTICE 0 keeps AutoCAD from showing its notice about proxy objects when a drawing
        // opens, which would wait for a user. It is set through a document, so it needs one
        // attached.
        m_pDocument->InvokeHelper(kSetVariable, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR VTS_VARIANT,
                                  "PROXYNOTICE", static_cast<const VARIANT*>(&off));
    }

    LPDISPATCH pDocument = nullptr;
    if (m_bPlanmoor && found) {
        m_pApp->GetProperty(kCurrentDocument, VT_DISPATCH, &pDocument);
    } else {
        COleVariant readOnly(static_cast<short>(FALSE), VT_BOOL);
        m_pDocuments->InvokeHelper(ids.open, DISPATCH_METHOD, VT_DISPATCH, &pDocument, VTS_BSTR VTS_VARIANT, lpszPath,
                                   static_cast<const VARIANT*>(&readOnly));
    }
    m_pDocument->AttachDispatch(pDocument);
    LPDISPATCH pObject = nullptr;
    // One pointer serves all three objects: each driver takes over its reference before the next
    // call overwrites the pointer.
    m_pDocument->GetProperty(ids.entities, VT_DISPATCH, &pObject);
    m_pEntities->AttachDispatch(pObject);
    m_pDocument->GetProperty(ids.pageSetup, VT_DISPATCH, &pObject);
    m_pPageSetup->AttachDispatch(pObject);
    m_pDocument->GetProperty(kPlotObject, VT_DISPATCH, &pObject);
    m_pPlot->AttachDispatch(pObject);

    m_pPageSetup->SetProperty(ids.settingA, VT_I4, 1L);
    long keptB = 0;
    // Kept so that the page setup gets its own value back after the plot.
    m_pPageSetup->GetProperty(ids.settingB, VT_I4, &keptB);
    m_pPageSetup->SetProperty(ids.settingB, VT_I4, static_cast<long>(m_nLayoutSetting));

    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The extents must be read before any text is added, because the texts enlarge them and every
    // position below is reckoned from the bare drawing.
    ReadCorner("EXTMAX", maxX, maxY);
    ReadCorner("EXTMIN", minX, minY);
    const double dx = maxX - minX;
    const double dy = maxY - minY;
    double paperWidth = 0, paperHeight = 0;
    m_pPageSetup->InvokeHelper(ids.paperSize, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_PR8 VTS_PR8, &paperWidth,
                               &paperHeight);
    // A paper side of 0 gives the ratio 0 instead of a division by zero; being the smaller ratio,
    // it then leads to the scale 1.
    const double byWidth = paperWidth > 0 ? dx / paperWidth : 0;
    const double byHeight = paperHeight > 0 ? dy / paperHeight : 0;
    // The scale serves only the text height. A drawing of 4200 by 1485 on paper of 420 by 297
    // gives the ratios 10 and 5, so the scale is 5 and the text height 12.5 for Planmoor or 0.75
    // for AutoCAD. Ratios below 1 are raised to 1.
    double scale = byWidth <= byHeight ? byWidth : byHeight;
    if (scale < 1)
        scale = 1;
    const double height = scale * ids.textScale;
    m_dTextHeight = height;

    CString title, storeText, setDateText, pageText;
    // Without registered services the four strings stay empty; the steps below run all the same.
    if (CPublishServices* pServices = GetPublishServices())
        pServices->GetHeaderAndFooter(m_pBatchData, title, storeText, setDateText, pageText);

    AddText(*m_pTexts[0], title, minX, maxY + height, height);
    AddText(*m_pTexts[2], setDateText, minX, minY - 2 * height, height);
    // The right-hand texts are measured where they start at the right edge, then moved left
    // by their width, so that they end there.
    double measuredX = 0, unused = 0;
    AddText(*m_pTexts[3], pageText, maxX, minY, height);
    ReadCorner("EXTMAX", measuredX, unused);
    DeleteText(*m_pTexts[3]);
    Refresh();
    // With the right edge at 100 and the trial text reaching 130, the width is 30 and the final
    // text starts at 70.
    AddText(*m_pTexts[3], pageText, maxX - (measuredX - maxX), minY - 2 * height, height);
    AddText(*m_pTexts[1], storeText, maxX, maxY, height);
    ReadCorner("EXTMAX", measuredX, unused);
    DeleteText(*m_pTexts[1]);
    Refresh();
    AddText(*m_pTexts[1], storeText, maxX - (measuredX - maxX), maxY + height, height);

    long settingC = 0;
    m_pPageSetup->GetProperty(ids.settingC, VT_I4, &settingC);
    m_pPageSetup->SetProperty(ids.settingC, VT_I4, settingC);

    {
        // The default printer entry is the program's own: back as it was however the plot ends.
        struct Restore {
            CCadLink& link;
            // Being a destructor, this also runs when the plot call throws.
            ~Restore() { link.RestoreDefaultPrinter(); }
        } restore{*this};
        // When the printer cannot be made the default, nothing is plotted but the method still
        // returns 1; GetPlotted is what tells the caller.
        if (SetDefaultPrinter(lpszPrinter)) {
            COleVariant device(lpszPrinter);
            BOOL plotted = FALSE;
            m_pPlot->InvokeHelper(kPlotToDevice, DISPATCH_METHOD, VT_BOOL, &plotted, VTS_VARIANT,
                                  static_cast<const VARIANT*>(&device));
            m_bPlotted = plotted;
        }
    }

    Refresh();
    // The texts were added only for the plot and leave the drawing before the document is
    // finished.
    for (auto& text : m_pTexts)
        DeleteText(*text);
    Refresh();
    m_pPageSetup->SetProperty(ids.settingB, VT_I4, keptB);
    m_pDocument->InvokeHelper(kFinishDocument, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    m_pPageSetup->ReleaseDispatch();
    return 1;
}
